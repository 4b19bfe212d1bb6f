/*
 * Holds the braced class-id and interface-id strings that the type-info builders copy into
 * ClassInfo clsid and iid. The ids come in pairs, Clsid for the class and Iid for its interface:
 * one pair for each record class and one for each published collection class. The name-only
 * methods and the sales tax codes read theirs in methods_type_info.cpp and
 * sales_tax_codes_type_info.cpp.
 */
#pragma once
// Class and interface ids of the account, term, tax-code and method lists and of the classification
// lists. Fixed once here; never change a value, callers that bind early keep them.
// Dispatch ids of every member follow the interface order of its class (see ClassInfo::AssignDispIds).

namespace brindlet {

// This is the account record's pair; the collection's pair follows under the plural name.
inline constexpr const char* kAccountClsid = "{D965E584-B46A-4EE8-A2C4-56C640948330}";
inline constexpr const char* kAccountIid = "{E29ED643-21CC-4FD7-B8C5-F2166F7C5C6C}";
inline constexpr const char* kAccountsClsid = "{F590A6EE-855C-410B-8705-ADC1F638E5F3}";
inline constexpr const char* kAccountsIid = "{109A2684-6976-45A5-8725-C3CB6B89B319}";
// Standard and date-driven terms are two record classes, each with its own pair. Both sit under
// the one Terms collection pair below, and TermKind gives both the terms list as their own list.
inline constexpr const char* kStandardTermClsid = "{D18EC87E-5229-4182-A0D5-A03C08C75A3C}";
inline constexpr const char* kStandardTermIid = "{0019D75F-5000-4D06-A2F4-011473101970}";
inline constexpr const char* kDateDrivenTermClsid = "{FEC87DCF-D23B-42CF-A760-2F96725E14FA}";
inline constexpr const char* kDateDrivenTermIid = "{4B911C52-92F1-408F-8A93-DA90F258065D}";
inline constexpr const char* kTermsClsid = "{3A9082FE-F51D-4DBB-97A7-07E284A9BDC6}";
inline constexpr const char* kTermsIid = "{35205486-687D-4123-86F8-82BB32501C45}";
// SalesTaxCodeTypeInfo reads this pair, and SalesTaxCodesTypeInfo reads the plural pair after it.
inline constexpr const char* kSalesTaxCodeClsid = "{A54DADF6-F86E-4CAD-A214-54E2AB974364}";
inline constexpr const char* kSalesTaxCodeIid = "{FFCA8756-DC20-4FC6-844F-2F8279F0CDF1}";
inline constexpr const char* kSalesTaxCodesClsid = "{C944FA1A-E463-45E6-8884-B9DF28E57A23}";
inline constexpr const char* kSalesTaxCodesIid = "{A58EF13D-5969-4CFA-88A1-4FA2CD7612D0}";
// ShipMethodTypeInfo reads this pair and ShipMethodsTypeInfo the next one.
inline constexpr const char* kShipMethodClsid = "{BE0B96CA-AB2F-417C-8A29-02D15345828F}";
inline constexpr const char* kShipMethodIid = "{607DB3FD-D53F-4626-B8D9-5475A7F8CDEA}";
inline constexpr const char* kShipMethodsClsid = "{A67F363A-E462-4E2D-8F20-335E5AE68393}";
inline constexpr const char* kShipMethodsIid = "{6B47F0E9-14D9-4102-87C6-2307464E1D25}";
// PaymentMethodTypeInfo reads this pair and PaymentMethodsTypeInfo the next one.
inline constexpr const char* kPaymentMethodClsid = "{FDB147C6-161A-4218-9783-B21F69053E11}";
inline constexpr const char* kPaymentMethodIid = "{BC362C9C-E2DE-462C-BFC6-0674DCC9DAEF}";
inline constexpr const char* kPaymentMethodsClsid = "{FDAE967D-4805-42C0-9F33-176FBC706A42}";
inline constexpr const char* kPaymentMethodsIid = "{B95E0508-1D16-4BEA-AF76-75599FE8008D}";
inline constexpr const char* kClassClsid = "{6BBD8D96-E522-4D93-9AD4-E948DCB7D31A}";
inline constexpr const char* kClassIid = "{2C37853F-6F33-4AFF-8974-D97AE41B7A7B}";
inline constexpr const char* kClassesClsid = "{B81F9516-4A70-43C3-AC9A-668CEA9686F9}";
inline constexpr const char* kClassesIid = "{E8B5219F-9C3F-41E2-B2E8-13886AF5DDA8}";
inline constexpr const char* kCustomerTypeClsid = "{B2168F00-6D32-4A24-B244-6F52E82D5722}";
inline constexpr const char* kCustomerTypeIid = "{F59E8321-629F-4B5D-906F-EA3B0122F068}";
inline constexpr const char* kCustomerTypesClsid = "{D5D929EE-EAC9-4B64-B3EB-57E6494E3F47}";
inline constexpr const char* kCustomerTypesIid = "{1443E6FD-86F8-48E0-9EA2-E473E9CBE1C9}";
inline constexpr const char* kJobTypeClsid = "{7EAA2B05-CB61-4161-8AF1-47E3B8DF23E9}";
inline constexpr const char* kJobTypeIid = "{13F50E38-B5A6-431F-807C-96DC3F9C53B2}";
inline constexpr const char* kJobTypesClsid = "{1650B751-3893-4E95-8C5A-98D1430E38B0}";
inline constexpr const char* kJobTypesIid = "{AA98CA3E-7AC3-45B8-ACAF-DAE757051A32}";
inline constexpr const char* kVendorTypeClsid = "{927A8289-B106-4F86-BA07-13E4D6462016}";
inline constexpr const char* kVendorTypeIid = "{B9AAAEF2-1E8A-4D21-ADEE-C1FDC582EB7D}";
// Customer messages belong to the lists whose collections use the member order with Add eighth
// (AddEighthSlots).
inline constexpr const char* kCustomerMessageClsid = "{948A28A5-972E-4512-8BBB-7836525083DA}";
inline constexpr const char* kCustomerMessageIid = "{B919B2F6-80EE-46EF-A4F9-4EDE505C9F40}";
inline constexpr const char* kCustomerMessagesClsid = "{A15EE1F4-DC44-4C89-9332-42A65D61DF12}";
inline constexpr const char* kCustomerMessagesIid = "{9CB3DB90-AD93-4347-9E95-02812C55B5F4}";
inline constexpr const char* kSalesRepClsid = "{C9CF1236-649D-4E42-AB07-4CDBAA018526}";
inline constexpr const char* kSalesRepIid = "{608BB17A-BC8B-471D-B89A-277BEDE29246}";
inline constexpr const char* kToDoClsid = "{1949AEA0-BF82-4362-A732-B576A2546176}";
inline constexpr const char* kToDoIid = "{2DC9E809-5EEE-4E97-B8E9-660FEF2EA09F}";
inline constexpr const char* kPayrollItemWageClsid = "{B81EDA02-4159-4692-8034-0607958E9C53}";
inline constexpr const char* kPayrollItemWageIid = "{E287A3B7-AC64-42CD-8E5F-1C6590769E48}";
inline constexpr const char* kPayrollItemWagesClsid = "{8AB26B84-D4A2-4066-B232-4F68288DD2A8}";
inline constexpr const char* kPayrollItemWagesIid = "{585B33CE-029A-414A-8E90-77131C03433D}";

}  // namespace brindlet
